// A drop-down makes the form's validator before a date picker and a memo Ex: the picker's required rule
// is checked all the same (see validate_order.mjs).
import { checkRulesOf, validationServer } from "./validate_order.mjs";

const order = "dropdown,datepicker,memo";

export const server = validationServer(order);

export default checkRulesOf(order);
