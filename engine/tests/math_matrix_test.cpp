/*
 * Checks Matrix4x4 as a transform and as a general matrix. The fixture builds one matrix from a
 * position, rotation and scale, and its tests compare that matrix with the separate operations,
 * its storage layout and its inverse. The projection test uses matrices whose bottom row is not 0,
 * 0, 0, 1, where dividing by w and a full inverse matter.
 */
#include <gtest/gtest.h>

#include "engine/math/matrix4x4.h"

namespace engine {
namespace {

// A transform with every part in play.
class Matrix4x4Transform : public testing::Test {
 protected:
  const Vector3 position_{1, -2, 3};
  const Quaternion rotation_ = Quaternion::Euler(30, 60, -15);
  const Vector3 scale_{2, 0.5f, 3};
  // Members are initialised in declaration order, so this must stay below the three it is built
  // from.
  const Matrix4x4 trs_ = Matrix4x4::TRS(position_, rotation_, scale_);
  const Vector3 point_{0.3f, 4, -7};
};

TEST_F(Matrix4x4Transform, ScalesThenRotatesThenTranslates) {
  EXPECT_EQ(trs_.MultiplyPoint3x4(point_), position_ + rotation_ * Vector3::Scale(scale_, point_));
  EXPECT_EQ(trs_.MultiplyPoint(point_), trs_.MultiplyPoint3x4(point_));
  // A vector is a direction, so the translation is left out.
  EXPECT_EQ(trs_.MultiplyVector(point_), rotation_ * Vector3::Scale(scale_, point_));
  EXPECT_EQ(trs_, Matrix4x4::Translate(position_) * Matrix4x4::Rotate(rotation_) * Matrix4x4::Scale(scale_));
  EXPECT_EQ(Matrix4x4::identity.MultiplyPoint(point_), point_);
}

TEST_F(Matrix4x4Transform, StoresColumnByColumn) {
  EXPECT_EQ(trs_(0, 3), position_.x);
  // Element (row, column) sits at values[column * 4 + row]: (0, 3) is index 12, and (1, 2) below
  // is index 9.
  EXPECT_EQ(trs_.values[12], position_.x);
  EXPECT_EQ(trs_.values[13], position_.y);
  EXPECT_EQ(trs_.GetColumn(3), Vector4(1, -2, 3, 1));
  EXPECT_EQ(trs_.GetRow(3), Vector4(0, 0, 0, 1));
  EXPECT_EQ(Matrix4x4::Scale({2, 3, 4}).GetRow(1), Vector4(0, 3, 0, 0));

  Matrix4x4 m = Matrix4x4::identity;
  m(1, 2) = 5;
  EXPECT_EQ(m.values[9], 5.0f);
  EXPECT_EQ(m.transpose()(2, 1), 5.0f);
  EXPECT_EQ(m.transpose().transpose(), m);
  // Out of range reads 0 and writes nothing.
  m(4, 0) = 7;
  EXPECT_EQ(m(4, 0), 0.0f);
  EXPECT_EQ(m(-1, 2), 0.0f);
  EXPECT_EQ(m.GetColumn(4), Vector4::zero);
  EXPECT_EQ(m.GetRow(-1), Vector4::zero);
}

TEST_F(Matrix4x4Transform, InverseUndoesTheTransform) {
  const Matrix4x4 inverse = trs_.inverse();
  EXPECT_EQ(inverse * trs_, Matrix4x4::identity);
  EXPECT_EQ(trs_ * inverse, Matrix4x4::identity);
  EXPECT_EQ(inverse.MultiplyPoint3x4(trs_.MultiplyPoint3x4(point_)), point_);
  // A scale of 0 flattens an axis and cannot be undone; the zero matrix signals that there is no
  // inverse.
  EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4::zero);
  EXPECT_EQ(Matrix4x4::zero.inverse(), Matrix4x4::zero);
}

TEST(Matrix4x4Projection, MultiplyPointDividesByW) {
  // A simple projection: w takes the depth, so points shrink with distance.
  const Matrix4x4 project{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, 0, 0}};
  // The constructor takes columns, so the 1 at the end of the third makes w equal to z. Here w is
  // 2, and (4, 2, 2) becomes (2, 1, 1); MultiplyPoint3x4 skips that division.
  EXPECT_EQ(project.MultiplyPoint({4, 2, 2}), Vector3(2, 1, 1));
  EXPECT_EQ(project.MultiplyPoint3x4({4, 2, 2}), Vector3(4, 2, 2));
  // At depth 0 there is nothing to divide by: the point comes back undivided.
  EXPECT_EQ(project.MultiplyPoint({4, 2, 0}), Vector3(4, 2, 0));

  const Matrix4x4 general{{2, 0, 1, 0}, {0, 3, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 2}};
  EXPECT_EQ(general * general.inverse(), Matrix4x4::identity);
  // Multiplying by ones adds up each row: 2 + 1, 3 + 1, 1 + 1 and 1 + 2.
  EXPECT_EQ(general * Vector4(1, 1, 1, 1), Vector4(3, 4, 2, 3));
}

}  // namespace
}  // namespace engine
