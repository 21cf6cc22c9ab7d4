#pragma once

// Plinthex.ocx is built with hidden symbols; only what hosts and the component platform use is exported.
#if defined(PLINTHEX_BUILDING)
#define PLINTHEX_EXPORT __attribute__((visibility("default")))
#else
#define PLINTHEX_EXPORT
#endif
