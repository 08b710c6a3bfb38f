// A test that starts from the program's state as it is at start: SetUp() resets the shared
// state, so that no test sees what an earlier one left. A fixture that sets more up calls
// SharedStateTest::SetUp() (or SharedStateTestWithParam<T>::SetUp()) first.
#pragma once

#include <gtest/gtest.h>

#include "app/shared_state.h"

namespace tarvex::testing {

template <typename Base>
class ResetsSharedState : public Base {
 protected:
  void SetUp() override { ResetSharedState(); }
};

using SharedStateTest = ResetsSharedState<::testing::Test>;
template <typename T>
using SharedStateTestWithParam = ResetsSharedState<::testing::TestWithParam<T>>;

}  // namespace tarvex::testing
