#pragma once
#include <span>

namespace launcher {

// The runtime files the launcher puts into the Windows system folders on a first run. Only the
// button library ships in our res folder; the other names stay in the tables so that a res
// folder that does hold them deploys them in the same order.
struct RuntimeCopy {
    const char* file;          // name in res/
    const char* targetFolder;  // Windows folder, with its trailing "\"
};

inline constexpr char WindowsFolder[] = "C:\\WINDOWS\\";
inline constexpr char System32Folder[] = "C:\\WINDOWS\\system32\\";
inline constexpr char SystemFolder[] = "C:\\WINDOWS\\system\\";
inline constexpr char ButtonLibraryFile[] = "Plinthex.ocx";

// The copies one by one, in order: hh.exe twice, then every other file into system32.
std::span<const RuntimeCopy> RuntimeCopies();

// The files registered from system32, in order (hh.exe is copied but not registered).
std::span<const char* const> RegistrationOrder();

}  // namespace launcher
