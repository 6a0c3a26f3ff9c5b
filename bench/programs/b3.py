f = 0.0
for i in range(1, 5000001):
    f = f + 1 / i
print(f)
