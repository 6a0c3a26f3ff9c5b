c = 0
for i in range(0, 3000):
    for j in range(0, 3000):
        if 4000000 > i * j:
            c += 1
print(c)
