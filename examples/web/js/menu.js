// The sample web's menu.
function showMenu(id) {
    document.getElementById(id).style.display = "block";
}
