# Test programs of this screen: vorndek_test(name files...)
