local c = 0
for i = 0, 2999 do
  for j = 0, 2999 do
    if 4000000 > i * j then c = c + 1 end
  end
end
print(c)
