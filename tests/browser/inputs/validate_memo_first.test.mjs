// A memo Ex makes the form's validator before an edit and a drop-down: their required rules are
// checked all the same (see validate_order.mjs).
import { checkEveryRule, validationServer } from "./validate_order.mjs";

export const server = validationServer("memo,edit,dropdown");

export default checkEveryRule;
