// The card window's pictures, one function each; each draws on a canvas of
// the size the window shows it at, which main.cpp sets.
#pragma once

#include "canvas.h"

namespace card {

void DrawSky(Canvas& canvas);           // fon.jpg: warm sky, sun rays, clouds
void DrawMeadow(Canvas& canvas);        // niz.jpg: sea horizon over green hills
void DrawPortrait(Canvas& canvas);      // me.jpg: cartoon author, long-haired
void DrawCaricature(Canvas& canvas);    // parodia.jpg: big-headed figure, grey
void DrawSunset(Canvas& canvas);        // photo1.jpg
void DrawMountain(Canvas& canvas);      // photo2.jpg
void DrawForest(Canvas& canvas);        // photo3.jpg
void DrawNightCity(Canvas& canvas);     // photo4.jpg
void DrawFlowerField(Canvas& canvas);   // photo5.jpg
void DrawLake(Canvas& canvas);          // photo6.jpg

}  // namespace card
