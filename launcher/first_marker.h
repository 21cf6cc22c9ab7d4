#pragma once
#include <cstdint>

namespace launcher {

// The machine's first-run marker: the text value "First" under HKEY_LOCAL_MACHINE, a decimal
// number. "15" means the runtime files have been deployed; 0, 5 and 10 ask for the deployment.
inline constexpr char MarkerKeyPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Excel.exe";
inline constexpr char MarkerValueName[] = "First";
inline constexpr std::int16_t MarkerDeployed = 15;

struct MarkerReading {
    std::int16_t number = 0;  // what the marker held when it was read; 0 when missing or unreadable
    bool created = false;     // this reading wrote the marker because it was missing
};

// Reads the marker and writes it as a first run leaves it: a missing marker becomes "15", a text
// that is not the plain number it stands for becomes that number's shortest text. The number is
// the text's leading number rounded half to even to a 16-bit whole number; a number outside
// -32768..32767 reads as 0 and leaves the value as it is. A key that cannot be created or opened
// reads as 0 and nothing is written.
MarkerReading First();

// Removes the marker again, so that the next start deploys once more.
void ForgetMarker();

}  // namespace launcher
