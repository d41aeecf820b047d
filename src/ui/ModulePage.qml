import QtQuick

// A plain page of the stack. Page models read their route's parameters and extra value from the
// navigator's top page when they attach.
Rectangle {
    color: "white"
}
