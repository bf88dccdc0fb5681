// A drop-down makes the form's validator before an edit and a memo Ex: their required rules are
// checked all the same (see validate_order.mjs).
import { checkEveryRule, validationServer } from "./validate_order.mjs";

export const server = validationServer("dropdown,edit,memo");

export default checkEveryRule;
