#pragma once
// The sync benchmark through the real viewer (bench_sync --viewer).
#include <string>
#include <vector>

struct ViewerBenchOptions {
    int runs = 10;
    std::string only;  // one scenario, or all
    std::string load;  // what else runs, for the heading
};

// The scenarios, in the order they run.
const std::vector<std::string>& viewerScenarios();

// Makes the application, runs the scenarios and prints their figures.
int runViewerBench(int argc, char** argv, const ViewerBenchOptions& options);
