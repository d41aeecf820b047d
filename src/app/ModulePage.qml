import QtQuick

// Every page of the stack: where it is and which stack entry it belongs to (its extra value).
Rectangle {
    property string location
    property int pageKey
    color: "white"
}
