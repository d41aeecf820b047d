import QtQuick
import Zolt

// One plain shape of a loading placeholder; a shine effect paints over it.
Rectangle {
    color: ControlColors.surface
}
