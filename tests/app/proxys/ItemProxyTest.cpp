// The item service against the real realm: the stacks load at sign-in, a sale changes the
// stack and the gold through the reply, and a refused use changes nothing.
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/inventory/ItemProxy.h"

namespace hm::test {
namespace {

class ItemProxyTest : public ServiceTest {};

TEST_F(ItemProxyTest, ASaleChangesTheStackAndARefusedUseNothing) {
  signInAndLoad();
  ASSERT_EQ(role().itemAmount(1001), 12);
  auto items = service<ItemProxy>();
  auto sold = record<ItemSellSuccess>(*items);
  auto used = record<ItemUseSuccess>(*items);
  const int64_t gold = role().getGold();

  items->sell(1001, 4);
  answer();
  ASSERT_EQ(sold->size(), 1u);
  EXPECT_EQ(role().itemAmount(1001), 8);
  EXPECT_EQ(role().getGold(), gold + 40);
  EXPECT_EQ(storedItem(1001), 8);

  items->use(1001, 1);  // a stage stone is no usable item
  EXPECT_EQ(takeTip(), "该道具无法在这里使用");
  EXPECT_TRUE(used->empty());
  EXPECT_EQ(role().itemAmount(1001), 8);
  EXPECT_EQ(storedItem(1001), 8);
}

}  // namespace
}  // namespace hm::test
