// Coins and lives as the effects pool pays them: each coin effect adds its value as it is switched
// on, a hundred coins become a life, and the pool's own first switching-on pays nothing.
#include <gtest/gtest.h>

#include <ostream>

#include "game/collectibles/TavoMultiCoin.h"
#include "tests/game/collectibles/PickupStage.h"

namespace game::test {
namespace {

// One row of the table: the balances before, the effect played and the balances due after. The
// name also becomes the last part of the test's name, so it must be unique and hold just letters,
// digits or underscores.
struct EconomyCase {
    const char* name;
    int coins;
    int lives;
    const char* effect;
    int coinsAfter;
    int livesAfter;
};
// GoogleTest finds this by its parameter type and uses it in failure messages, where it would
// otherwise print raw bytes. It has to stay in the namespace of EconomyCase.
void PrintTo(const EconomyCase& c, std::ostream* os) {
    *os << c.name << ": " << c.coins << " coins and " << c.lives << " lives, then " << c.effect;
}

class CoinArithmetic : public ::testing::TestWithParam<EconomyCase> {};

TEST_P(CoinArithmetic, EffectPaysItsCoinsAndEveryHundredIsALife) {
    const EconomyCase& c = GetParam();
    PickupStage stage;
    stage.Step();  // the pool builds itself and switches every copy on once
    ASSERT_TRUE(stage.effects->IsPoolBuilt());
    // Set after the pool is built, so that one effect is all that lies between these balances and
    // the expected ones.
    TavoGlobalVariables::coins = c.coins;
    TavoGlobalVariables::lives = c.lives;
    stage.Play(c.effect);
    EXPECT_EQ(TavoGlobalVariables::coins, c.coinsAfter);
    EXPECT_EQ(TavoGlobalVariables::lives, c.livesAfter);
}

// Coins past the hundred are kept: 95 + 10 = 105 leaves 5 and adds a life. At 999 lives the
// hundred coins are still taken, though the count of lives stays put.
INSTANTIATE_TEST_SUITE_P(
    Table, CoinArithmetic,
    ::testing::Values(EconomyCase{"NinetyNinePlusOne", 99, 5, "Coin_PickUp_Effect", 0, 6},
                      EconomyCase{"NinetyFivePlusTen", 95, 5, "Coin_Large_PickUp_Effect", 5, 6},
                      EconomyCase{"MediumIsFive", 40, 5, "Coin_Medium_PickUp_Effect", 45, 5},
                      EconomyCase{"LivesStopAt999", 99, 999, "Coin_PickUp_Effect", 0, 999},
                      EconomyCase{"OneUpBelowTheCap", 0, 998, "1Up_PickUp_Effect", 0, 999},
                      EconomyCase{"OneUpAtTheCap", 0, 999, "1Up_PickUp_Effect", 0, 999}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoinEffects, BuildingThePoolPaysNothing) {
    PickupStage stage;
    // Set before the first step, so it is in place while the pool builds. One stray coin would
    // turn 99 into 0 and add a life, so both counts would show it.
    TavoGlobalVariables::coins = 99;
    stage.Step(3);
    ASSERT_TRUE(stage.effects->IsPoolBuilt());
    EXPECT_EQ(TavoGlobalVariables::coins, 99);
    EXPECT_EQ(TavoGlobalVariables::lives, 5);
    EXPECT_EQ(stage.Plays("1Up_PickUp_Effect"), 0);
}

TEST(CoinEffects, HundredthCoinShowsTheOneUpEffect) {
    PickupStage stage;
    stage.Step();
    TavoGlobalVariables::coins = 99;
    stage.Play("Coin_PickUp_Effect");
    // The test plays just the coin effect, so the 1-up must have been started by the payment
    // itself.
    EXPECT_EQ(stage.Plays("1Up_PickUp_Effect"), 1);
}

TEST(CoinEffects, LevelWithoutTheOneUpEffectStillGivesTheLife) {
    PickupStage stage(/*withOneUpEffect=*/false);
    stage.Step();
    TavoGlobalVariables::coins = 95;
    // The capture starts after the stage is built, so it holds the messages of this one play.
    engine::LogCapture log;
    stage.Play("Coin_Large_PickUp_Effect");
    EXPECT_EQ(TavoGlobalVariables::coins, 5);
    EXPECT_EQ(TavoGlobalVariables::lives, 6);
    EXPECT_FALSE(log.Contains("can not play effect")) << ::testing::PrintToString(log.Lines());
}

// Returns the game times at which the coin count changed, with the count after each change.
std::vector<std::pair<double, int>> RunMultiCoin(PickupStage& stage, TavoMultiCoin& multi, double seconds) {
    std::vector<std::pair<double, int>> payments;
    int last = TavoGlobalVariables::coins;
    const double end = stage.Now() + seconds;
    while (stage.Now() < end) {
        stage.Step();
        // Payments are noticed by comparing the count after each step, so two in the same step
        // would be recorded as one.
        if (TavoGlobalVariables::coins != last) {
            last = TavoGlobalVariables::coins;
            payments.emplace_back(stage.Now(), last);
        }
        // Checked after the count is read, so a payment made in the step that switches the object
        // off is still recorded.
        if (!multi.GetObject().ActiveSelf()) break;
    }
    return payments;
}

TEST(MultiCoin, SeventeenPaysLargeMediumAndTwoSmallATenthOfASecondApart) {
    PickupStage stage;
    stage.Step();
    engine::Object* reward = stage.world.CreateObject("Reward");
    auto* multi = reward->AddComponent<TavoMultiCoin>();
    // The largest coins go first: 17 = 10 + 5 + 1 + 1, which gives the running totals 10, 15, 16
    // and 17.
    multi->amountAwarded = 17;
    auto payments = RunMultiCoin(stage, *multi, 2.0);

    ASSERT_EQ(payments.size(), 4u);
    EXPECT_EQ(payments[0].second, 10);
    EXPECT_EQ(payments[1].second, 15);
    EXPECT_EQ(payments[2].second, 16);
    EXPECT_EQ(payments[3].second, 17);
    for (size_t i = 1; i < payments.size(); ++i) {
        // A payment is seen at the end of a step, so the measured gap can differ a little from a
        // tenth of a second.
        EXPECT_NEAR(payments[i].first - payments[i - 1].first, 0.1, 0.021) << "payment " << i;
    }
    EXPECT_EQ(stage.Plays("Coin_Large_PickUp_Effect"), 1);
    EXPECT_EQ(stage.Plays("Coin_Medium_PickUp_Effect"), 1);
    EXPECT_EQ(stage.Plays("Coin_PickUp_Effect"), 2);
    EXPECT_FALSE(reward->ActiveSelf());
    // The field counts down what is still owed, so it ends at zero.
    EXPECT_EQ(multi->amountAwarded, 0);
}

TEST(MultiCoin, NothingToPaySwitchesOffAtItsFirstUpdate) {
    PickupStage stage;
    stage.Step();
    engine::Object* reward = stage.world.CreateObject("Reward");
    reward->AddComponent<TavoMultiCoin>()->amountAwarded = 0;
    // One step is enough, as there is no payment to wait for.
    stage.Step();
    EXPECT_FALSE(reward->ActiveSelf());
    EXPECT_EQ(TavoGlobalVariables::coins, 0);
}

}  // namespace
}  // namespace game::test
