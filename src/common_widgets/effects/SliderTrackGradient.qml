import QtQuick
import Qt5Compat.GraphicalEffects
import Zolt

// The gradient that fills a CustomSlider's track, made by its EffectLoader.
LinearGradient {
    // The filled part of the track.
    required property Item owner

    source: owner
    start: Qt.point(0, height)
    end: Qt.point(width, 0)
    gradient: Gradient {
        GradientStop { position: 0; color: ControlColors.sliderTrack }
        GradientStop { position: 1; color: Theme.primary }
    }
}
