count = 0
for n in range(2, 30000):
    p = 1
    dd = 4
    d = 2
    while dd <= n:
        r = n - n // d * d
        if r == 0:
            p = 0
        dd = d * d + 2 * d + 1
        d += 1
    if p == 1:
        count += 1
print(count)
