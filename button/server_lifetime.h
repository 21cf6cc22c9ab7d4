#pragma once

namespace plinthex {

// What keeps the library in use: live instances, handed-out factories and server locks.
void ServerObjectCreated();
void ServerObjectDestroyed();
void ServerLock();
void ServerUnlock();
bool ServerInUse();

}  // namespace plinthex
