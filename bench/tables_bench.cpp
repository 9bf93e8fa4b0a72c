// Reading the designer tables the game starts with (content/tables/*.json): parsing, every
// record's fields and the rules checked over them, as the start does.
#include <benchmark/benchmark.h>

#include "data/static/content_loader.h"

namespace {

void BM_ReadDesignerTables(benchmark::State& state) {
    for (auto _ : state) {
        Client::Data::ContentTables tables;
        const Client::Data::ContentReport report = Client::Data::LoadContentTables(GAME_CONTENT_DIR, tables);
        if (!report.Ok()) {
            state.SkipWithError(report.ErrorText().c_str());
            return;
        }
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(BM_ReadDesignerTables)->Unit(benchmark::kMillisecond);

}  // namespace
