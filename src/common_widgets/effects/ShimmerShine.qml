import QtQuick
import Qt5Compat.GraphicalEffects
import Zolt

// The moving band that draws a Shimmer, made by its EffectLoader.
LinearGradient {
    id: root

    required property Shimmer owner

    source: owner.paintedShapes
    start: Qt.point(owner.width * (2 * owner.progress - 1), 0)
    end: Qt.point(owner.width * 2 * owner.progress, owner.height * 0.2)
    gradient: Gradient {
        GradientStop { position: 0.3; color: root.owner.baseColor }
        GradientStop { position: 0.5; color: root.owner.highlightColor }
        GradientStop { position: 0.7; color: root.owner.baseColor }
    }
}
