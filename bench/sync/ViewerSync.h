#pragma once
// The sync benchmark through the real viewer (bench_sync --viewer).
#include <string>
#include <vector>

struct ViewerBenchOptions {
    int runs = 10;
    std::string only;  // one scenario, or all
    std::string load;  // what else runs, for the heading
    bool dump = false;  // print each run's grabs of its first 1.5 s
};

// The scenarios, in the order they run.
const std::vector<std::string>& viewerScenarios();

// Makes the application, runs the scenarios and prints their figures.
int runViewerBench(int argc, char** argv, const ViewerBenchOptions& options);
