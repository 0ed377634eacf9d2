-- wrk script: a flood of sign-ins for addresses nobody has, each from a client of its own (in
-- X-Forwarded-For, which the server reads as it trusts the loopback address as its proxy); each connection
-- signs in again 100 ms after its last answer, ten times sooner than a refusal tells it (a flood at full
-- HTTP speed would measure how fast the server answers any request, not what hashing costs the rest).
-- Arguments: KEY. At the end it prints one line:
--   flood: HASHED hashed, BUSY busy, UNTOLD busy without Retry-After, OTHER other
-- HASHED sign-ins were worked out (401: no such account), BUSY were asked to come back (429).
local threads = {}

function setup(thread)
  thread:set("id", #threads)
  table.insert(threads, thread)
end

local key
local counter = 0
hashed, busy, untold, other = 0, 0, 0, 0

function init(args)
  key = args[1]
end

function request()
  counter = counter + 1
  local address = string.format("10.%d.%d.%d", id % 256, math.floor(counter / 250) % 250, counter % 250 + 1)
  local body = string.format(
    '{"Device":"device-flood-%04d","Email":"flood-%d-%d@example.com","Passphrase":"correct horse battery"}',
    id, id, counter)
  return wrk.format("POST", "/api/account/sign-in",
                    {["api-key"] = key, ["Content-Type"] = "application/json", ["X-Forwarded-For"] = address}, body)
end

function delay()
  return 100
end

function response(status, headers, body)
  if status == 401 then
    hashed = hashed + 1
  elseif status == 429 then
    busy = busy + 1
    if not (headers["Retry-After"] or headers["retry-after"]) then untold = untold + 1 end
  else
    other = other + 1
  end
end

function done(summary, latency, requests)
  local total = {hashed = 0, busy = 0, untold = 0, other = 0}
  for _, thread in ipairs(threads) do
    for name in pairs(total) do total[name] = total[name] + thread:get(name) end
  end
  io.write(string.format("flood: %d hashed, %d busy, %d busy without Retry-After, %d other\n",
                         total.hashed, total.busy, total.untold, total.other))
end
