#pragma once
#include <string>

namespace platform {

// Waits until a file of the given path exists, at most timeoutMs; true once
// it does. The folder is watched for files made or moved in, so the wait ends
// as the name appears; a writer that renames a complete file to the name
// hands it over whole.
bool waitForFile(const std::string& path, int timeoutMs);

}  // namespace platform
