#pragma once
#include <QImage>

#include <array>

namespace plinthex {

// The pieces of one image set of the face, in the order the templates are kept.
enum class Piece { Up, Down, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight, Inner };
constexpr int PieceCount = 9;
constexpr int SchemeCount = 3;
constexpr int ImageSetCount = 3;

using PictureSet = std::array<QImage, PieceCount>;

// The template pictures of colour scheme s (0 天蓝色, 1 橄榄绿, 2 银色) for image set i (0 focus,
// 1 hover, 2 normal). s and i must be in 0..2. Built once and shared by every button.
const PictureSet& TemplatePictures(int scheme, int imageSet);

// The inner picture of a button held down, for scheme s in 0..2 (whendown(s)).
const QImage& PressedInnerPicture(int scheme);

}  // namespace plinthex
