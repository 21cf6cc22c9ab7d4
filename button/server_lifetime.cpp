/*
 * Keeps two process-wide atomic counts, objects and locks; the library is in use while either is
 * above zero.
 */
#include "button/server_lifetime.h"

#include <atomic>

namespace plinthex {

namespace {
std::atomic<int> objects{0};
std::atomic<int> locks{0};
}  // namespace

void ServerObjectCreated() { ++objects; }
void ServerObjectDestroyed() { --objects; }
void ServerLock() { ++locks; }
void ServerUnlock() { --locks; }
bool ServerInUse() { return objects.load() > 0 || locks.load() > 0; }

}  // namespace plinthex
