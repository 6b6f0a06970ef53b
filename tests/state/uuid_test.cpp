/*
 * Checks the identifiers made by M_Create_UUID, first for their form over many clock values, then
 * field by field for one known time. The clock is fixed and moved by hand, so the expected text
 * can be computed.
 */
#include "state/uuid.h"

#include <cctype>
#include <cstring>

#include "state_fixture.h"

namespace {

using UuidTest = StateTest;

TEST_F(UuidTest, ShapeHoldsForManyClocks) {
  const int64_t clocks[] = {0, 1, 1000000, 1766000000, 1798761599, 2147483647, 4102444800};
  for (int64_t seconds : clocks) {
    // Steps of a sixtieth of a second also try times that are not whole seconds.
    for (int frames : {0, 1, 37}) {
      engine::clock::set_fixed(seconds);
      for (int f = 0; f < frames; ++f) engine::clock::advance(1.0 / 60);
      char text[38] = {};
      ASSERT_EQ(M_Create_UUID(text), 1);
      std::string u(text);
      SCOPED_TRACE(u);
      ASSERT_EQ(u.size(), 36u);
      for (int i = 0; i < 36; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
          EXPECT_EQ(u[i], '-');
        else
          EXPECT_TRUE(std::isxdigit(u[i]) && !std::islower(u[i])) << "at " << i;
      }
      EXPECT_EQ(u[14], '1') << "version 1";
      EXPECT_NE(std::string("89AB").find(u[19]), std::string::npos) << "variant bits 10";
      // Characters 24 and 25 are the node's first byte, and an odd second digit means its lowest
      // bit is set.
      EXPECT_NE(std::string("13579BDF").find(u[25]), std::string::npos) << "multicast bit marks a random node";
      for (int i : {26, 30, 34}) EXPECT_LE(u[i], '7') << "node character " << i;
    }
  }
}

TEST_F(UuidTest, FieldsFollowTheClock) {
  engine::clock::set_fixed(1000000);
  char text[38] = {};
  M_Create_UUID(text);
  // T = 1000000 s in 100 ns units plus the Gregorian offset.
  const uint64_t t = 1000000ull * 10000000ull + 0x01B21DD213814000ull;
  // Three groups of 8, 4 and 4 digits with two hyphens make 18 characters, plus the closing zero.
  char head[20];
  std::snprintf(head, sizeof head, "%8.8X-%4.4X-%4.4X", static_cast<unsigned>(t & 0xFFFFFFFF),
                static_cast<unsigned>((t >> 32) & 0xFFFF), static_cast<unsigned>((t >> 48) | 0x1000));
  EXPECT_EQ(std::string(text, 18), head);
  // The node comes from the second alone: the same second gives the same node.
  char again[38] = {};
  // Half a second adds 5000000 units to the time but stays within the same second.
  engine::clock::advance(0.5);
  M_Create_UUID(again);
  EXPECT_EQ(std::string(text + 24), std::string(again + 24));
  EXPECT_NE(std::string(text, 8), std::string(again, 8)) << "the time fields still differ";
  // The seed is one step from the second even after two calls, so each call starts it anew.
  EXPECT_EQ(g_nSeed, uuid_step(1000000));
}

}  // namespace
