#pragma once
#include <QString>

#include <cups/cups.h>

namespace platform {

// The functions of the CUPS client library the printing calls. The library is opened at the
// first print-out, not when a program starts: it brings the network and encryption libraries
// with it, which no window needs.
struct CupsLibrary {
    decltype(&::cupsGetNamedDest) cupsGetNamedDest;
    decltype(&::cupsFreeDests) cupsFreeDests;
    decltype(&::cupsCopyDestInfo) cupsCopyDestInfo;
    decltype(&::cupsFreeDestInfo) cupsFreeDestInfo;
    decltype(&::cupsFindDestDefault) cupsFindDestDefault;
    decltype(&::cupsGetDestMediaByName) cupsGetDestMediaByName;
    decltype(&::cupsGetDestMediaBySize) cupsGetDestMediaBySize;
    decltype(&::cupsGetOption) cupsGetOption;
    decltype(&::cupsAddOption) cupsAddOption;
    decltype(&::cupsFreeOptions) cupsFreeOptions;
    decltype(&::cupsPrintFile2) cupsPrintFile2;
    decltype(&::cupsLastErrorString) cupsLastErrorString;
    decltype(&::ippGetCollection) ippGetCollection;
    decltype(&::ippFindAttribute) ippFindAttribute;
    decltype(&::ippGetInteger) ippGetInteger;
    decltype(&::ippGetString) ippGetString;
    decltype(&::pwgMediaForPWG) pwgMediaForPWG;
    decltype(&::pwgMediaForPPD) pwgMediaForPPD;
    decltype(&::pwgMediaForLegacy) pwgMediaForLegacy;
};

// The library, opened on the first call; null when it cannot be opened or lacks a function, with
// `error` saying why (a later call tries again).
const CupsLibrary* OpenCups(QString& error);

}  // namespace platform
