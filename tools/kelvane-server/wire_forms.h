#pragma once
// World objects in the shape the messages carry them.
#include "world.h"
#include "world_replies.h"

namespace kv::server {

MobileState StateOf(const Mobile& mobile);
// The world item message of a ground item, with the optional fields it is sent with.
WorldItem WireForm(const Item& item);

}  // namespace kv::server
