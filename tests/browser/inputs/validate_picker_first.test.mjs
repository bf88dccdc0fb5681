// A date picker makes the form's validator before a date-time picker and an edit: their required rules
// are checked all the same (see validate_order.mjs).
import { checkRulesOf, validationServer } from "./validate_order.mjs";

const order = "datepicker,datetimepicker,edit";

export const server = validationServer(order);

export default checkRulesOf(order);
