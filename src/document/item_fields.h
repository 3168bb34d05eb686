#pragma once

// Field numbers of a row of the item table. They are part of the document
// file format and are known inside the document only: every other part of
// the program reads an item through the typed views (item_views.h) and
// writes one through the document's row writers.

namespace zel::field {

constexpr int Used = 1, Hide = 2, Color = 3, DrawWidth = 4, ConstA = 5, XMax = 6, XMin = 7, Kind = 8,
              Reserved9 = 9, TokenCount = 10, Expression = 11, Text = 138;
// Function items: the tokens after the first one.
constexpr int FirstToken = 11, LastToken = 137;
// Conic items.
constexpr int ConicA = 11, ConicB = 12, ConicR = 13, ConicShiftX = 14, ConicShiftY = 15, ConicGuides = 16;
// The vertices of a conic are marked when this field holds the number 1; a
// conic that never had the choice leaves it an empty text, as before.
constexpr int ConicVertexMarks = 17;
// Point items: the coordinates as typed, their values and the label.
constexpr int PointXText = 11, PointYText = 12, PointX = 13, PointY = 14, PointLabel = 15;
// Polyline items: vertex v has its x in field 9 + 2v and its y in field 10 + 2v.
constexpr int FirstVertex = 11, LastVertexField = 137;
// Area items: the evaluator texts of the two functions (the second empty
// for the x axis), the ends a and b, the display texts of the functions.
constexpr int AreaFirst = 11, AreaSecond = 12, AreaFrom = 13, AreaTo = 14, AreaFirstText = 15, AreaSecondText = 16;
// An area that follows its function items: their item numbers (the second
// 0 for the x axis) and the ends as typed. An area stored without them
// holds empty texts there and is drawn as stored.
constexpr int AreaFirstItem = 17, AreaSecondItem = 18, AreaFromText = 19, AreaToText = 20;
// Tangent items: the item number of the function and x0 as typed; then what
// the document derives from the function as it is now: x0's value, the
// point's y, the slope and intercept, and the shape (TangentShape numbers).
constexpr int TangentOf = 11, TangentX0Text = 12, TangentX0 = 13, TangentY0 = 14, TangentSlope = 15,
              TangentIntercept = 16, TangentShape = 17;

}  // namespace zel::field
