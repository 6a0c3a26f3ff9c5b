local s = 0
for i = 0, 9999999 do
  s = s + i - math.floor(i / 2) * 2
end
print(s)
