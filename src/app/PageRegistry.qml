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
    readonly property Component minis: Component { WorkoutPregeneratedList {} }
    readonly property Component workout: Component { BuildrSessionInput {} }
    readonly property Component buildrSessionLoading: Component { BuildrSessionLoading {} }
    readonly property Component buildrSessionOverview: Component { BuildrSessionOverview {} }

    function componentFor(routeName: string): Component {
        switch (routeName) {
        case "empty-keys": return emptyKeys
        case "health-score": return healthScore
        case "directory": return directory
        case "movement-health-dashboard": return dashboard
        case "minis": return minis
        case "workout": return workout
        case "buildr-session-loading": return buildrSessionLoading
        case "buildr-session-overview": return buildrSessionOverview
        }
        return notFound
    }
}
