#!/usr/bin/env python3
"""Writes the screens that end a run and the three that nothing drives yet, in
content/templates/ui/: BattleFailedScreen.json and WorldCompleteScreen.json (sorting order 4),
LevelUpScreen.json, OfflineBonusScreen.json and TaskInfoScreen.json (order 6) and LoadingScreen.json
(order 12).

Run `python3 tools/content_gen/make_result_screens.py`, then `content_check content/` and look at the
screenshots (ctest -R "screenshot_(battle_failed|world_complete|level_up|offline_bonus|task_info|loading)").

Layout (reference pixels of the 1080 x 1920 portrait canvas, x from the left, y from the top; the
rules are content/ui/README.md's): each screen is a dimmed backdrop that takes every tap and a
window in the middle of the screen, clear of the developer button's corner. The reward screens
show a title, "Your reward" and a row of reward panels (one per entry of the longest reward list;
a panel shows its picture on the rarity's slot and "x" with the amount below, and nothing while
disabled), then their buttons. The level-up screen shows the new level on a badge above the
experience bar.
"""
from make_gear_screen import GREY, MARGIN, WIDTH, box, button, fill, image, label_obj, obj, text
from make_run_screens import backdrop, root, write

WINDOW_X = 2 * MARGIN + 12  # 60
WINDOW_W = WIDTH - 2 * WINDOW_X  # 960
REWARD_PANELS = 5  # the longest reward list of content/tables/rewards.json
PANEL_W, PANEL_SLOT, PANEL_H = 168, 168, 224
PANEL_SPACING = 16


def window(y, h):
    return obj("window", [box(WINDOW_X, y, WINDOW_W, h), image("panel")])


def dialog(y, h, title, caption=None):
    """The backdrop, the window at `y`, its title and a grey caption under it."""
    children = [backdrop(), window(y, h), label_obj("title", box(0, y + 48, WIDTH, 110), title, size=80, bold=True)]
    if caption:
        children.append(label_obj("caption", box(WINDOW_X + MARGIN, y + 160, WINDOW_W - 2 * MARGIN, 60), caption,
                                  size=44, color=GREY))
    return children


def filled_bar(name, rect, fill_name, sprite, amount, children=()):
    """A bar's back and its horizontally filled image."""
    return obj(name, [rect, image("bar_back")],
               [obj(fill_name, [fill(6, 6, 6, 6), dict(image(sprite), Type="Filled", FillMethod="Horizontal",
                                                      FillOrigin="Left", FillAmount=amount)])] + list(children))


def reward_panel(k, path):
    p = f"{path}/rewardPanel{k}"
    return obj(f"rewardPanel{k}", [
        box(0, 0, PANEL_W, PANEL_H),
        {"type": "ResourcePanel", "backgroundImage": f"{p}/backgroundImage#Image",
         "resourceImage": f"{p}/resourceImage#Image", "resourceValueText": f"{p}/resourceValueText#Text"},
    ], [
        obj("backgroundImage", [box(0, 0, PANEL_SLOT, PANEL_SLOT), image("slot_common")]),
        obj("resourceImage", [box(24, 24, PANEL_SLOT - 48, PANEL_SLOT - 48), image("item_crystal")]),
        label_obj("resourceValueText", box(0, PANEL_SLOT + 8, PANEL_W, PANEL_H - PANEL_SLOT - 8), "x0", size=44,
                  bold=True),
    ])


def reward_row(y):
    """The caption and the row of reward panels, centred; `y` is the caption's top."""
    row_w = REWARD_PANELS * PANEL_W + (REWARD_PANELS - 1) * PANEL_SPACING
    children = [
        label_obj("rewardCaption", box(0, y, WIDTH, 60), "Your reward", size=44, color=GREY, bold=True),
        obj("rewards", [box((WIDTH - row_w) // 2, y + 84, row_w, PANEL_H),
                        {"type": "HorizontalLayoutGroup", "Spacing": PANEL_SPACING, "ChildAlignment": "MiddleLeft"}],
            [reward_panel(k, "rewards") for k in range(REWARD_PANELS)]),
    ]
    return children, [f"rewards/rewardPanel{k}#ResourcePanel" for k in range(REWARD_PANELS)]


# ---------------------------------------------------------------------------------------------
# The result screens.

RESULT_Y, RESULT_H = 520, 880
BUTTON_H = 180


def battle_failed_screen():
    rewards, panels = reward_row(RESULT_Y + 250)
    button_w = (WINDOW_W - 3 * MARGIN) // 2
    buttons_y = RESULT_Y + RESULT_H - MARGIN - BUTTON_H - 16
    children = [
        *dialog(RESULT_Y, RESULT_H, "Defeat", "The hero has fallen"),
        *rewards,
        button("restartBattleButton", box(WINDOW_X + MARGIN, buttons_y, button_w, BUTTON_H), "ui_button",
               "Restart", size=64),
        button("leaveButton", box(WINDOW_X + 2 * MARGIN + button_w, buttons_y, button_w, BUTTON_H), "button",
               "Leave", size=64),
    ]
    component = {
        "type": "BattleFailedScreen",
        "restartBattleButton": "restartBattleButton#ActionButton",
        "leaveButton": "leaveButton#ActionButton",
        "resourcePanels": panels,
    }
    return root("BattleFailedScreen", 4, component, children)


def world_complete_screen():
    rewards, panels = reward_row(RESULT_Y + 250)
    button_w = 600
    buttons_y = RESULT_Y + RESULT_H - MARGIN - BUTTON_H - 16
    children = [
        *dialog(RESULT_Y, RESULT_H, "World complete", "The boss is beaten"),
        *rewards,
        button("getRewardAndGoToTheMainMenu", box((WIDTH - button_w) // 2, buttons_y, button_w, BUTTON_H + 20),
               "button", "Collect", size=72),
    ]
    component = {
        "type": "WorldCompleteScreen",
        "getRewardAndGoToTheMainMenu": "getRewardAndGoToTheMainMenu#ActionButton",
        "resourcePanels": panels,
    }
    return root("WorldCompleteScreen", 4, component, children)


LEVEL_Y, LEVEL_H = 560, 800
BAR_W, BAR_H = 720, 56


def level_up_screen():
    badge = 240
    bar_y = LEVEL_Y + 460
    children = [
        *dialog(LEVEL_Y, LEVEL_H, "Level up!"),
        obj("levelBadge", [box((WIDTH - badge) // 2, LEVEL_Y + 180, badge, badge), image("ui_level_badge")],
            [label_obj("levelText", fill(), "1", size=112, bold=True)]),
        filled_bar("levelBar", box((WIDTH - BAR_W) // 2, bar_y, BAR_W, BAR_H), "levelProgressBarImage", "ui_bar_xp", 0),
        button("okButton", box((WIDTH - 420) // 2, LEVEL_Y + LEVEL_H - MARGIN - BUTTON_H - 16, 420, BUTTON_H),
               "button", "OK", size=72),
    ]
    component = {
        "type": "LevelUpScreen",
        "okButton": "okButton#ActionButton",
        "levelText": "levelBadge/levelText#Text",
        "levelProgressBarImage": "levelBar/levelProgressBarImage#Image",
    }
    return root("LevelUpScreen", 6, component, children)


# ---------------------------------------------------------------------------------------------
# The screens nothing drives yet: authored with sample texts, so a look at them shows their layout.

INFO_Y, INFO_H = 600, 720


def offline_bonus_screen():
    button_w = (WINDOW_W - 3 * MARGIN) // 2
    buttons_y = INFO_Y + INFO_H - MARGIN - BUTTON_H - 16
    children = [
        *dialog(INFO_Y, INFO_H, "Welcome back!", "Your coins while you were away"),
        obj("rewardPanel", [box((WIDTH - 560) // 2, INFO_Y + 260, 560, 150), image("ui_backdrop")],
            [obj("rewardMoneyText", [fill(12, 0, 12, 0), dict(text("<sprite=0> 1.50k", size=80, bold=True),
                                                               SpriteAsset="coin")])]),
        button("getRewardButton", box(WINDOW_X + MARGIN, buttons_y, button_w, BUTTON_H), "button", "Collect",
               size=64),
        button("hideScreenButton", box(WINDOW_X + 2 * MARGIN + button_w, buttons_y, button_w, BUTTON_H), "ui_button",
               "Close", size=64),
    ]
    component = {
        "type": "OfflineBonusScreen",
        "getRewardButton": "getRewardButton#ActionButton",
        "hideScreenButton": "hideScreenButton#ActionButton",
        "rewardMoneyText": "rewardPanel/rewardMoneyText#Text",
    }
    return root("OfflineBonusScreen", 6, component, children)


def task_info_screen():
    inner_x, inner_w = WINDOW_X + MARGIN, WINDOW_W - 2 * MARGIN
    bar_y = INFO_Y + 380
    check = 96
    children = [
        *dialog(INFO_Y, INFO_H, "Daily task"),
        label_obj("taskDescriptionText", box(inner_x, INFO_Y + 170, inner_w, 120), "Earn 500 coins", size=48,
                  wrap=True),
        filled_bar("progressBar", box(inner_x, bar_y, inner_w - check - MARGIN, BAR_H), "progressBarFillImage",
                   "bar_fill", 0.4, [label_obj("currentAndGoalValueText", fill(), "200/500", size=40, bold=True)]),
        obj("checkImageGo", [box(inner_x + inner_w - check, bar_y + (BAR_H - check) / 2, check, check),
                             image("meta_ok")], active=False),
        button("getRewardButton", box((WIDTH - 480) // 2, INFO_Y + INFO_H - MARGIN - BUTTON_H - 16, 480, BUTTON_H),
               "button", "Claim", size=64),
    ]
    component = {
        "type": "TaskInfoScreen",
        "getRewardButton": "getRewardButton#ActionButton",
        "taskDescriptionText": "taskDescriptionText#Text",
        "currentAndGoalValueText": "progressBar/currentAndGoalValueText#Text",
        "checkImageGo": "checkImageGo",
        "progressBarFillImage": "progressBar/progressBarFillImage#Image",
    }
    return root("TaskInfoScreen", 6, component, children)


def loading_screen():
    """A plain component on a root canvas (not a screen, so no show animation): a full-screen
    backdrop that takes every tap and the progress number."""
    return obj("LoadingScreen", [
        {"type": "RectTransform"},
        {"type": "Canvas", "ReferenceResolution": [1080, 1920], "MatchWidthOrHeight": 0, "SortingOrder": 12},
        {"type": "LoadingScreen", "loadingProcessText": "progress/loadingProcessText#Text"},
    ], [
        obj("backdrop", [fill(), image("ui_backdrop", raycast=True)]),
        label_obj("title", box(0, 760, WIDTH, 110), "Loading", size=80, bold=True),
        obj("progress", [box((WIDTH - 360) // 2, 900, 360, 160), image("panel")],
            [label_obj("loadingProcessText", fill(), "0", size=96, bold=True)]),
    ], active=False)


def main():
    write("BattleFailedScreen.json", battle_failed_screen())
    write("WorldCompleteScreen.json", world_complete_screen())
    write("LevelUpScreen.json", level_up_screen())
    write("OfflineBonusScreen.json", offline_bonus_screen())
    write("TaskInfoScreen.json", task_info_screen())
    write("LoadingScreen.json", loading_screen())


if __name__ == "__main__":
    main()
