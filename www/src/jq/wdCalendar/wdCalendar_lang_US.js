// The calendar's English texts and date formats. A page that asks for another
// language extends this object with its own members of the same names.
var i18n = jQuery.extend({}, window.i18n || {}, {
  xgcalendar: {
    dateformat: {
      fulldayshow: "LL d yyyy",
      fulldayvalue: "M/d/yyyy",
      Md: "W M/d",
      Md3: "LL d",
      sun: "Sun", mon: "Mon", tue: "Tue", wed: "Wed", thu: "Thu", fri: "Fri", sat: "Sat",
      jan: "Jan", feb: "Feb", mar: "Mar", apr: "Apr", may: "May", jun: "Jun",
      jul: "Jul", aug: "Aug", sep: "Sep", oct: "Oct", nov: "Nov", dec: "Dec"
    },
    to_date_view: "Click to the view of current date",
    i_undefined: "Undefined",
    allday_event: "All day event",
    repeat_event: "Repeat event",
    time: "Time",
    event: "Event",
    location: "Location",
    participant: "Participant",
    get_data_exception: "Exception when getting data",
    new_event: "New event",
    confirm_delete_event: "Do you confirm to delete this event? ",
    confirm_delete_event_or_all: "Do you want to all repeated events or only this event?",
    data_format_error: "Data format error! ",
    invalid_title: "Event Subject can not be blank or contains ($<>)!",
    view_no_ready: "View is not ready",
    example: "e.g., meeting at room 107",
    content: "Subject:",
    create_event: "Create event",
    update_detail: "Edit details",
    click_to_detail: "View details",
    i_delete: "Delete",
    day_plural: "days",
    others: "Others",
    item: "",
    dialogTitleViewEvent: "View event",
    dialogTitleNewEvent: "New event"
  }
});
