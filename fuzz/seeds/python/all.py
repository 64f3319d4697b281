"""Modul."""
import math

@decorator(x=1)
def f(a: int, b=lambda: 0) -> int:
    """Doc."""
    def inner(x):
        return x
    s = "a # b"  # comment
    t = (1,
         2)
    if a < b:
        g(a)
    elif a == b:
        pass
    else:
        raise ValueError
    while a:
        a -= 1
    while True:
        a += 1
        if a > 3:
            break
    while True:
        continue
    for i, v in enumerate(t):
        print(i); print(v)
    else:
        h()
    match a:
        case 1 | 2:
            pass
        case {"k": v} if v:
            pass
        case _:
            return 0
    try:
        x = 1 / 0
    except ZeroDivisionError as e:
        y = \
            2
    finally:
        z = 3
    with open("p") as fh:
        fh.read()
    return a

class C(Base):
    def m(self):
        	return self

async def w():
    async for x in y:
        await x
