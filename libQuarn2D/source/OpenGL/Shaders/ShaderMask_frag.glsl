#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
// Every mask shape adds 1 to the float mask texture (the batch blends additively).
layout(location = 0) out float maskValue;

void main()
{
    maskValue = 1.0;
}
