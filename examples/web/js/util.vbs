' The sample web's VBScript helpers.
Function Twice(n)
    Twice = n * 2
End Function
