import QtQuick
import Qt5Compat.GraphicalEffects
import Zolt

// The tint that draws a TintedIcon, made by its EffectLoader.
ColorOverlay {
    required property TintedIcon owner

    source: owner.plainPicture
    color: owner.color
}
