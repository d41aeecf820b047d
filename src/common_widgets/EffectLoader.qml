import QtQuick

// Makes one of the graphical effects (a file whose root takes the control using it as its
// required `owner`) only where the renderer can draw shader effects, and off the path of the
// first frame: the effects module loads shader tooling that costs tens of milliseconds.
// `drawn` tells the control when the effect stands in for its plain look.
Loader {
    id: root

    required property url effect
    required property Item owner
    readonly property bool drawn: status === Loader.Ready

    objectName: "graphicalEffect"
    active: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown
    asynchronous: true

    Component.onCompleted: setSource(effect, { owner: owner })
}
