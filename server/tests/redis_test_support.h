#pragma once
// Tests on a redis-server of their own (LocalRedis); they skip when redis-server is not installed.
#include <gtest/gtest.h>

#include "server/local_redis.h"
#include "server/redis_store.h"
#include "server/tests/lobby_test_support.h"

#define WX_REQUIRE_REDIS(redis)                                                                    \
  if (::lobby::LocalRedis::FindProgram().empty()) GTEST_SKIP() << "redis-server is not installed"; \
  ASSERT_TRUE((redis).Ready()) << "redis-server did not start"
