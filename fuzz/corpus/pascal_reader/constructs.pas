implementation
procedure P;
begin
  case k of 1: a; 2: if c then b else d; 3: repeat x until y; else z; end;
  for i := 1 to n do while c do begin s end;
end;
