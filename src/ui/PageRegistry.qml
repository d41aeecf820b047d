import QtQuick
import Zolt

// Which page each route shows, as the route table names it. A page's component is made when the
// page is first shown, so the first frame loads only the page it needs.
QtObject {
    property var made: ({})

    function componentFor(routeName: string): Component {
        const url = Navigator.pageUrl(routeName)
        let component = made[url]
        if (!component) {
            component = Qt.createComponent(url, Component.PreferSynchronous)
            made[url] = component
        }
        return component
    }
}
