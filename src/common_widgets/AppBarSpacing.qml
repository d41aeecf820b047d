import QtQuick

// Keeps content clear of a transparent app bar.
Item {
    implicitWidth: parent ? parent.width : 0
    implicitHeight: 91
}
