local count = 0
for n = 2, 29999 do
  local p = 1
  local dd = 4
  local d = 2
  while dd <= n do
    local r = n - math.floor(n / d) * d
    if r == 0 then p = 0 end
    dd = d * d + 2 * d + 1
    d = d + 1
  end
  if p == 1 then count = count + 1 end
end
print(count)
