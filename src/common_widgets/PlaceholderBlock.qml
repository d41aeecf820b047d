import QtQuick
import Zolt

// One plain shape of a loading placeholder; a shine effect paints over it. Where the shine
// cannot run (the software renderer) the shape takes the shine's resting grey itself.
Rectangle {
    color: GraphicsInfo.api === GraphicsInfo.Software ? ControlColors.shimmerBase : ControlColors.surface
}
