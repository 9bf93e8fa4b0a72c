#include "battle/upgrades/upgrade_draw.h"

#include <algorithm>
#include <stdexcept>

#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/records.h"
#include "data/static/static_data.h"
#include "data/utility/utility.h"
#include "engine/core/random.h"

namespace Client {

using Data::StatType;
using Data::UpgradeType;
using Card = ::Data::UpgradeData;

const UpgradeDrawOptions RunUpgradeDraw{
    .ActsWhenTestUpgrades = false,
    .RequiresIsTesting = false,
    .Card2RarityAtLeast = 1,
    .FreeMaxHpBelowEarnings = 101,
    .HealRows = {{
        {0.4f, UpgradeType::Heal50, [](const HealLevels& l) { return l.Heal50 == 0 || l.Heal100 == 1; }},
        {0.25f, UpgradeType::Heal100, [](const HealLevels& l) { return l.Heal100 == 0; }},
        {0.7f, UpgradeType::Heal25, [](const HealLevels& l) { return l.Heal25 == 0; }},
    }},
};

const UpgradeDrawOptions TestUpgradeDraw{
    .ActsWhenTestUpgrades = true,
    .RequiresIsTesting = true,
    .Card2RarityAtLeast = 2,
    .FreeMaxHpBelowEarnings = 50,
    .HealRows = {{
        {0.25f, UpgradeType::Heal100, nullptr},
        {0.4f, UpgradeType::Heal50, nullptr},
        {0.7f, UpgradeType::Heal25, nullptr},
    }},
};

namespace {

bool IsCritStat(StatType type) {
    return type == StatType::CritDamage || type == StatType::CritChance;
}

// One offer. Each card's tests are written in the order of the rules, joined by && so that a later
// test runs only when the earlier ones hold: card 2 draws a new game temperature for every
// candidate that reaches its temperature test, and for no other.
class OfferDraw {
public:
    OfferDraw(Data::Core::SharedData& data, const UpgradeDrawOptions& options)
        : _static(*data.StaticData),
          _player(*data.PlayerData),
          _runtime(*data.RuntimeData),
          _options(options),
          _isBossBattle(data.RuntimeData->IsWorldBossBattle()) {
        if (_static.AllUpgrades.empty())
            throw std::logic_error("The in-run upgrade draw: StaticData.AllUpgrades is empty");
        for (Card& card : _static.AllUpgrades) _all.push_back(&card);
    }

    std::vector<Card*> Draw() {
        Record(DrawFirstCard());
        Record(DrawSecondCard());
        std::vector<Card*> offer = _chosen;
        offer.push_back(DrawThirdCard());
        // The upgrade screen has no skip: an offer that nothing of can be bought would hold the run.
        if (std::none_of(offer.begin(), offer.end(), [](const Card* card) { return card->CanBuyIt(); }))
            offer.front() = ByType(UpgradeType::FreeMaxHp);
        return offer;
    }

private:
    Card* DrawFirstCard() {
        Card* fallback = DrawFallback();
        if (Hp() <= 0.75f && Temperature() > 0.3f) return HealCard();
        return FirstFit(fallback, [&](const Card& u, bool passA) {
            return (!passA || u.RarityLevel <= 1) && Level(u) < u.MaxLevel && Earnings() >= u.GetPrice() &&
                   !u.IsHealUpgrade && Testing(u) && BossAllows(u);
        });
    }

    Card* DrawSecondCard() {
        Card* fallback = DrawFallback();
        const double firstPrice = _chosen[0]->GetPrice();
        return FirstFit(fallback, [&](const Card& u, bool passA) {
            return !IsChosen(u) && !IsChosenStatType(u) &&
                   (!passA || u.RarityLevel >= _options.Card2RarityAtLeast) && Earnings() >= u.GetPrice() &&
                   Level(u) < u.MaxLevel && !u.IsHealUpgrade && u.GetPrice() >= firstPrice &&
                   !IsCritExcluded(u) && Testing(u) && (Temperature() <= 0.5f || u.IsGameChanger) &&
                   BossAllows(u);
        });
    }

    Card* DrawThirdCard() {
        Card* fallback = DrawFallback();
        const double secondPrice = _chosen[1]->GetPrice();
        return FirstFit(fallback, [&](const Card& u, bool passA) {
            // The third card may cost up to 100 more than the earnings.
            return !IsChosen(u) && !IsChosenStatType(u) && (!passA || u.RarityLevel >= 2) &&
                   Earnings() >= u.GetPrice() - 100 && Level(u) < u.MaxLevel && !u.IsHealUpgrade &&
                   u.GetPrice() >= secondPrice && !IsCritExcluded(u) && Testing(u) && BossAllows(u);
        });
    }

    // Card 1 when the hero is hurt and the game runs hot: no price or level test.
    Card* HealCard() {
        if (Earnings() < _options.FreeMaxHpBelowEarnings) return ByType(UpgradeType::FreeMaxHp);
        const HealLevels levels{LevelOf(UpgradeType::Heal25), LevelOf(UpgradeType::Heal50),
                                LevelOf(UpgradeType::Heal100)};
        for (const HealRow& row : _options.HealRows)
            if (Hp() < row.HpBelow && (!row.LevelsAllow || row.LevelsAllow(levels))) return ByType(row.Card);
        return ByType(UpgradeType::FreeMaxHp);
    }

    // Every card draw starts with its fallback, drawn uniformly from the whole table.
    Card* DrawFallback() {
        return _all[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_all.size())))];
    }

    // Pass A over a new shuffled copy, then pass B over the same copy without the rarity test; the
    // first candidate that fits is the card, else the fallback.
    template <class Fits>
    Card* FirstFit(Card* fallback, Fits fits) {
        const std::vector<Card*> candidates = DevTools::MyTools::Utility::GetShuffleList(_all);
        for (bool passA : {true, false})
            for (Card* u : candidates)
                if (fits(*u, passA)) return u;
        return fallback;
    }

    // The chosen-type list takes every card's StatType, whether or not the card has a stat.
    void Record(Card* card) {
        _chosen.push_back(card);
        _chosenStatTypes.push_back(card->StatType);
        if (IsCritStat(card->StatType)) _isCrit = true;
    }

    bool IsChosen(const Card& u) const {
        return std::find(_chosen.begin(), _chosen.end(), &u) != _chosen.end();
    }
    bool IsChosenStatType(const Card& u) const {
        return std::find(_chosenStatTypes.begin(), _chosenStatTypes.end(), u.StatType) !=
               _chosenStatTypes.end();
    }
    bool IsCritExcluded(const Card& u) const { return _isCrit && IsCritStat(u.StatType); }
    bool Testing(const Card& u) const { return !_options.RequiresIsTesting || u.IsTesting; }
    bool BossAllows(const Card& u) const { return !_isBossBattle || !u.IsNotForBossFight; }

    int LevelOf(UpgradeType type) const { return _player.UpgradesLevel.At(type); }
    int Level(const Card& u) const { return LevelOf(u.UpgradeType); }
    double Earnings() const { return _player.EarnedInCurrentWorldCurrency; }
    // Read at every test: the share of health and a new game temperature each time.
    float Hp() const { return _runtime.HeroHpInPercent(); }
    float Temperature() const { return _runtime.GetGameTemperature(); }
    Card* ByType(UpgradeType type) const { return _static.AllUpgradeDataByUpgradeType.At(type); }

    Data::StaticData& _static;
    const ::Data::PlayerData& _player;
    const ::Data::RuntimeData& _runtime;
    const UpgradeDrawOptions& _options;
    const bool _isBossBattle;
    std::vector<Card*> _all;
    std::vector<Card*> _chosen;
    std::vector<StatType> _chosenStatTypes;
    bool _isCrit = false;
};

}  // namespace

std::vector<Card*> DrawUpgradeOffer(Data::Core::SharedData& data, const UpgradeDrawOptions& options) {
    return OfferDraw(data, options).Draw();
}

}  // namespace Client
