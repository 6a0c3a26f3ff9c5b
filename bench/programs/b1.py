s = 0
for i in range(0, 10000000):
    s = s + i - i // 2 * 2
print(s)
