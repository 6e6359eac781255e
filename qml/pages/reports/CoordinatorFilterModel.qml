import tms.enums 1.0
import tms.models 1.0

// The users a report may name as coordinator: the company's dispatchers who sign in.
TableFilterModel {
    TableFilterColumn {
        name: "type"
        operation: "="
        value: User.Dispatcher
    }
    TableFilterColumn {
        name: "systemUser"
        operation: "="
        value: true
    }
}
