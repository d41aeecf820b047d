import QtQuick
import Zolt

// Which page each route of the table shows. A route without a page yet, and any unknown
// location, shows the not-found page.
QtObject {
    readonly property Component notFound: Component { NotFoundPage {} }
    readonly property Component emptyKeys: Component { ErrorEmptyKeys {} }
    readonly property Component healthScore: Component { HealthScoreScreen {} }
    readonly property Component directory: Component { DirectoryScreen {} }
    readonly property Component dashboard: Component { MovementHealthDashboard {} }
    readonly property Component workoutSession: Component { WorkoutSessionScreen {} }

    function componentFor(routeName: string): Component {
        switch (routeName) {
        case "empty-keys": return emptyKeys
        case "health-score": return healthScore
        case "directory": return directory
        case "movement-health-dashboard": return dashboard
        case "workout-session-screen": return workoutSession
        }
        return notFound
    }
}
