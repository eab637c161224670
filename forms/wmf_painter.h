#pragma once
// The Qt half of the metafile player (wmf_player.h): draws what the parser accepted, and lets the forms
// layer's pictures show metafiles.

#include "wmf_player.h"

class QPainter;
class QRectF;

namespace forms::wmf {

// Draws the metafile stretched to `target`. Every coordinate and size handed to Qt is kept within a range
// that cannot overflow, and a record's work is bounded whatever its numbers.
void paintMetafile(QPainter &painter, const QRectF &target, const Metafile &metafile);

// Lets forms::ImageBox show ".wmf" pictures. Safe to call more than once.
void registerImageRenderer();

} // namespace forms::wmf
