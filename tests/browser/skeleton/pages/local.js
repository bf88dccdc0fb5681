document.addEventListener("DOMContentLoaded", function () {
  document.getElementById("local").textContent = "local script ran";
});
