/*
 * Holds two constant tables, one of the file copies with their target folders and one of the
 * registrations in their order, and hands them out as read-only spans. The tables have static
 * storage, so the spans and the names in them stay valid for the whole run.
 */
#include "launcher/runtime_files.h"

namespace launcher {
namespace {

// Three files are known by their role only; they get names of our own.
constexpr char SetupKitLibrary[] = "setupkit.dll";
constexpr char ChineseResourceLibrary[] = "langrtchs.dll";
constexpr char LanguageRuntimeLibrary[] = "langrt.dll";

// One row stands for one copy, not one file: 27 rows cover 26 files, as hh.exe has two targets.
constexpr RuntimeCopy Copies[] = {
    {"hh.exe", WindowsFolder},
    {"hh.exe", System32Folder},
    {"GAPI32.DLL", System32Folder},
    {"RCHTXCHS.DLL", System32Folder},
    {"RICHED32.DLL", System32Folder},
    {"RICHTX32.OCX", System32Folder},
    {ButtonLibraryFile, System32Folder},
    {"Command.ocx", System32Folder},
    {"stdole2.tlb", System32Folder},
    {SetupKitLibrary, System32Folder},
    {ChineseResourceLibrary, System32Folder},
    {"COMCAT.dll", System32Folder},
    {"asycfilt.dll", System32Folder},
    {"oleaut32.dll", System32Folder},
    {"olepro32.dll", System32Folder},
    {"dao360.dll", System32Folder},
    {LanguageRuntimeLibrary, System32Folder},
    {"itircl.dll", System32Folder},
    {"itss.dll", System32Folder},
    {"hhctrl.ocx", System32Folder},
    {"SCRRNCHS.dll", System32Folder},
    {"msvcrt.dll", System32Folder},
    {"scrrun.dll", System32Folder},
    {"MSSTDFMT.dll", System32Folder},
    {"gif89.dll", System32Folder},
    {"MSHFLXGD.OCX", System32Folder},
    {"MSCOMCT2.OCX", System32Folder},
};

// Each of these 25 names also has a system32 row in Copies; a name added here needs one there too.
// The order differs from the copying order, so neither table can be derived from the other.
constexpr const char* Registrations[] = {
    "gif89.dll",     SetupKitLibrary, ChineseResourceLibrary, "COMCAT.dll",   "asycfilt.dll",
    "oleaut32.dll",  "olepro32.dll",  "dao360.dll",           LanguageRuntimeLibrary, "itircl.dll",
    "itss.dll",      "SCRRNCHS.dll",  "msvcrt.dll",           "scrrun.dll",   "MSSTDFMT.dll",
    "GAPI32.DLL",    "RCHTXCHS.DLL",  "RICHED32.DLL",         "RICHTX32.OCX", ButtonLibraryFile,
    "Command.ocx",   "hhctrl.ocx",    "MSHFLXGD.OCX",         "MSCOMCT2.OCX", "stdole2.tlb",
};

}  // namespace

std::span<const RuntimeCopy> RuntimeCopies() { return Copies; }

std::span<const char* const> RegistrationOrder() { return Registrations; }

}  // namespace launcher
