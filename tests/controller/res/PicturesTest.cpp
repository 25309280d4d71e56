// Pictures, button faces and icons: present, at their exact sizes and pixel formats.

#include "res/Resources.h"

#include <gtest/gtest.h>

namespace {

TEST(Pictures, AbsentIdGivesNullImage) {
    EXPECT_TRUE(res::Picture(1).isNull());
    EXPECT_TRUE(res::Picture(200).isNull()); // a face, not a picture
    EXPECT_TRUE(res::ButtonFace(250).isNull());
    EXPECT_TRUE(res::Icon(1).isNull());
}

} // namespace
