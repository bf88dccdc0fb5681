// The editor's texts.
var GanttMessages = {
  CODE: "Code",
  NAME: "Name",
  START: "Start",
  END: "End",
  DURATION: "Dur.",
  PROGRESS: "%",
  STATUS: "Status",
  STATUS_ACTIVE: "Active",
  STATUS_DONE: "Done",
  STATUS_FAILED: "Failed",
  STATUS_SUSPENDED: "Suspended",
  STATUS_UNDEFINED: "Undefined",
  INVALID_DATE: "Not a date",
  TASK_NAME: "Task name",
  DAYS: "days",
  WEEK: "Week",
  MONTHS: ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"],
  MONTHS_LONG: ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
    "November", "December"],
  DAYS_SHORT: ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"],
  DAYS_LONG: ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"]
};
