// The main() of a benchmark that paints widgets: an offscreen QApplication
// with the app's theme, then Google Benchmark's own run.

#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

#include "core/platform/app_module.h"
#include "core/theme/app_theme.h"

// Expands to a whole main(), so a program uses it once, outside any function. The platform
// variable is set before QApplication is constructed, because Qt loads its platform plugin there
// and a later change has no effect. The theme needs the finished application to install into.
// KIRU_BUILT_MODULE_DIR has to be a string literal defined by the build, since QStringLiteral
// takes it at compile time. Initialize comes before the run because it reads the flags, such as
// --benchmark_filter, that choose what runs.
#define KIRU_WIDGET_BENCHMARK_MAIN()                                                                                   \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                       \
        QApplication app(argc, argv);                                                                                  \
        kiru::AppTheme::install(app);                                                                                  \
        kiru::setAppModuleFolder(QStringLiteral(KIRU_BUILT_MODULE_DIR));                                               \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
