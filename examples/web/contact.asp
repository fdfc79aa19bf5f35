<%@ Language=VBScript %>
<% Option Explicit %>
<html>
<head>
<title>Contact</title>
<SCRIPT LANGUAGE="VBScript" src="js/util.vbs"></SCRIPT>
</head>
<body>
<p>Written on <%= Date() %>.</p>
</body>
</html>
