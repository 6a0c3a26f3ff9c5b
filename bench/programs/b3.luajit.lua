local f = 0.0
for i = 1, 5000000 do
  f = f + 1 / i
end
print(f)
